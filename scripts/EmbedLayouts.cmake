# Writes OUTPUT, a C++ source that holds the text of every layout file in FOLDER (resources/UI/) and
# answers it by asset name ("UI/HomeView"), so the program carries the shipped layouts as the views'
# defaults. Run at build time whenever a layout file changes: cmake -DFOLDER=... -DOUTPUT=... -P this.
file(GLOB layouts RELATIVE ${FOLDER} ${FOLDER}/*.json)
list(SORT layouts)
set(arrays "")
set(lookups "")
foreach(layout IN LISTS layouts)
  get_filename_component(stem ${layout} NAME_WE)
  string(MAKE_C_IDENTIFIER "${stem}" identifier)
  file(READ ${FOLDER}/${layout} hex HEX)
  # Sixteen bytes to a line, each as 0x.., then the closing zero.
  string(LENGTH "${hex}" length)
  set(bytes "")
  foreach(offset RANGE 0 ${length} 32)
    string(SUBSTRING "${hex}" ${offset} 32 line)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
    string(APPEND bytes "    ${line}\n")
  endforeach()
  string(APPEND arrays "constexpr unsigned char ${identifier}[] = {\n${bytes}    0x00};\n")
  string(APPEND lookups "    if (assetName == \"UI/${stem}\") return Text(${identifier});\n")
endforeach()
set(source "// Generated from resources/UI/ at build time by scripts/EmbedLayouts.cmake; edits here are lost.
#include <cstddef>
#include <string_view>

#include \"interface/views/ViewLayout.h\"

namespace Varnholt::detail {
namespace {
${arrays}
template <std::size_t Size>
std::string_view Text(const unsigned char (&bytes)[Size]) {
    return {reinterpret_cast<const char*>(bytes), Size - 1};
}
}  // namespace

std::string_view BuiltInLayoutText(std::string_view assetName) {
${lookups}    return {};
}

}  // namespace Varnholt::detail
")
# Rewritten only when it changes, so an untouched layout rebuilds nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} previous)
endif()
if(NOT previous STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
