# Makes one help page: the page's own content (BODY, from its <h1> title on)
# set into the one head of every page (TEMPLATE), written to OUT.
file(READ ${BODY} HELP_BODY)
string(STRIP "${HELP_BODY}" HELP_BODY)
if(NOT HELP_BODY MATCHES "^<h1>([^<]+)</h1>")
  message(FATAL_ERROR "${BODY}: a help page starts with its <h1> title")
endif()
set(HELP_TITLE "${CMAKE_MATCH_1}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
