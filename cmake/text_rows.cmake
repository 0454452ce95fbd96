# cmake -DIN=Language_EN.txt -DOUT=text_rows.h -P text_rows.cmake: writes the named rows of the
# language tables, one constant per row of the English table (its ID and NAME columns), so code
# names a row as text_row::Garage_Buy instead of a number that silently points elsewhere when
# rows move. The build fails on a row without a name, a name used twice or an ID out of order.
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${IN} lines ENCODING UTF-8)
list(POP_FRONT lines header)
if(NOT header MATCHES "^ID\tNAME\t")
  message(FATAL_ERROR "${IN}: the header must begin with ID<TAB>NAME, not '${header}'")
endif()
set(expected 0)
set(names "")
set(body "")
foreach(line IN LISTS lines)
  # A text holding a semicolon splits the line into several list items; only the first one
  # starts with the row's ID and NAME.
  if(NOT line MATCHES "^([0-9]+)\t([^\t]*)\t")
    continue()
  endif()
  set(id ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(NOT id EQUAL expected)
    message(FATAL_ERROR "${IN}: row ${id} stands where row ${expected} belongs")
  endif()
  if(NOT name MATCHES "^[A-Z][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${IN}: row ${id} needs a NAME of letters, digits and _ that starts with a capital, not '${name}'")
  endif()
  if(name IN_LIST names)
    message(FATAL_ERROR "${IN}: row ${id} takes the NAME ${name} of an earlier row")
  endif()
  list(APPEND names ${name})
  string(APPEND body "inline constexpr Text_Row ${name}{${id}};\n")
  math(EXPR expected "${expected} + 1")
endforeach()
file(WRITE ${OUT}.new "// Written by the build from assets/Text/Language_EN.txt (its ID and NAME columns); edit that
// file instead.
#pragma once
#include \"core/text_row.h\"

namespace text_row {
${body}
// The number of rows every language table has.
inline constexpr int COUNT = ${expected};
}  // namespace text_row
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
