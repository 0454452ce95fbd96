# cmake -DIN=FILE -DOUT=SOURCE -DNAME=QUALIFIED_NAME -P embed_text.cmake: writes a C++ source that
# defines `extern const std::string_view NAME` holding FILE's text, so data files can be built
# into the program.
file(READ ${IN} text)
if(text MATCHES "\\)dash_text\"")
  message(FATAL_ERROR "${IN} holds the text that ends the raw string: )dash_text\"")
endif()
string(REGEX MATCH "^(.*)::([A-Za-z_0-9]+)$" _ ${NAME})
set(ns ${CMAKE_MATCH_1})
set(var ${CMAKE_MATCH_2})
file(RELATIVE_PATH source_name ${ROOT} ${IN})
file(WRITE ${OUT}.new "// Written by the build from ${source_name}; edit that file instead.
#include <string_view>

namespace ${ns} {
extern const std::string_view ${var};
const std::string_view ${var} = R\"dash_text(${text})dash_text\";
}  // namespace ${ns}
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
