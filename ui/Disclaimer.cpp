/*
 * Keeps the program's title and its start-up disclaimer as constants; the header must be included
 * here, as its extern declarations give these const pointers external linkage.
 */
#include "ui/Disclaimer.h"

namespace ohmira {

const char* const kApplicationTitle = "Ohmira";

const char* const kDisclaimer =
    "ZBAVENÍ SE ODPOVĚDNOSTI\n"
    "\n"
    "Tento program slouží ke studijním účelům\n"
    "pro přepočet průřezu vodiče na průměr,\n"
    "výpočet jističe v závislosti na příkonu\n"
    "a výpočet dimenzování průřezu vodiče v\n"
    "závislosti na příkonu.\n"
    "\n"
    "Autor neručí za škody způsobené\n"
    "chybnou interpretací těchto informací!!!\n"
    "Na zařízeních elektro smí pracovat\n"
    "pouze k tomu vyškolený pracovník!!!";

}  // namespace ohmira
