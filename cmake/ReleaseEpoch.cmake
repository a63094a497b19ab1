# The release date in seconds since 1970, midnight UTC: the time of every file the releases hold
# and of the Windows programs' signatures.
string(REGEX MATCH "^([0-9]+)-0*([0-9]+)-0*([0-9]+)$" _ohmira_date "${OHMIRA_RELEASE_DATE}")
set(_year ${CMAKE_MATCH_1})
set(_month ${CMAKE_MATCH_2})
set(_day ${CMAKE_MATCH_3})
if(_month LESS_EQUAL 2)
  math(EXPR _year "${_year} - 1")
endif()
math(EXPR _era "${_year} / 400")
math(EXPR _year_of_era "${_year} - ${_era} * 400")
math(EXPR _day_of_year "(153 * ((${_month} + 9) % 12) + 2) / 5 + ${_day} - 1")
math(EXPR _day_of_era "${_year_of_era} * 365 + ${_year_of_era} / 4 - ${_year_of_era} / 100 + ${_day_of_year}")
math(EXPR OHMIRA_RELEASE_EPOCH "(${_era} * 146097 + ${_day_of_era} - 719468) * 86400")
