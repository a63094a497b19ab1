#pragma once

// What each driver gives the shared part of the driver (Driver.cpp); not for the suites.

namespace ohmira::test {

// Writes the user's regional decimal mark, keeping the first setting it replaced; false when
// this machine cannot give that mark.
bool WriteRegionalDecimalMark(char mark);
// Puts the kept setting back; false when there was none to put back.
bool PutBackRegionalSettings();
// The system's announcement that the regional settings changed, as the program receives it.
void AnnounceRegionalChange();

}  // namespace ohmira::test
