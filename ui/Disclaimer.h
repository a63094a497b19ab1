#pragma once

// The texts of the start that the site's page holds too (its box is written when it is built):
// the application's title and the disclaimer shown at every start.

namespace ohmira {

extern const char* const kApplicationTitle;
extern const char* const kDisclaimer;

}  // namespace ohmira
