# Makes textids.h, the enum desk::Text, of the entry numbers and names in
# texts.tsv: cmake -DTSV=texts.tsv -DOUT=textids.h -P textids.cmake. Stops the
# build when the numbers are not 0, 1, 2 ... in order or a name is no identifier.
file(READ "${TSV}" content)
set(content "\n${content}")
string(REGEX MATCHALL "\n[0-9]+\t[^\t\n]*\t" rows "${content}")
set(expected 0)
set(body "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n([0-9]+)\t([^\t\n]*)\t$" "\\1" number "${row}")
  string(REGEX REPLACE "^\n([0-9]+)\t([^\t\n]*)\t$" "\\2" name "${row}")
  if(NOT number EQUAL expected)
    message(FATAL_ERROR "${TSV}: entry ${number} where entry ${expected} was expected")
  endif()
  if(NOT name MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "${TSV}: entry ${number}: \"${name}\" is no name (a letter A-Z, then letters and figures)")
  endif()
  string(APPEND body "    ${name} = ${number},\n")
  math(EXPR expected "${expected} + 1")
endforeach()
file(WRITE "${OUT}.new" "// Made by desk/textids.cmake of desk/texts.tsv; edit texts.tsv instead.
#pragma once

namespace desk {

// The entries of TextTable by name; the value is the entry number.
enum class Text : int {
${body}};

// The number of entries, one more than the last.
inline constexpr int kTextEntries = ${expected};

} // namespace desk
")
configure_file("${OUT}.new" "${OUT}" COPYONLY)
file(REMOVE "${OUT}.new")
