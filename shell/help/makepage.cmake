# Makes one help page: the page's own content (BODY, from its <h1> title on)
# set into the one head of every page (TEMPLATE), written to OUT. A tool's
# page says @TOOL_KEYS@ where the keys of every tool's window go (TOOL_KEYS).
cmake_minimum_required(VERSION 3.25)
file(READ ${BODY} HELP_BODY)
file(READ ${TOOL_KEYS} keys)
string(STRIP "${keys}" keys)
string(REPLACE "@TOOL_KEYS@" "${keys}" HELP_BODY "${HELP_BODY}")
string(STRIP "${HELP_BODY}" HELP_BODY)
if(NOT HELP_BODY MATCHES "^<h1>([^<]+)</h1>")
  message(FATAL_ERROR "${BODY}: a help page starts with its <h1> title")
endif()
set(HELP_TITLE "${CMAKE_MATCH_1}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
