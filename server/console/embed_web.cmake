# Writes OUT, a C++ file holding every file under WEB_DIR as bytes (see web_files.h).
file(GLOB_RECURSE files RELATIVE "${WEB_DIR}" "${WEB_DIR}/*")
list(SORT files)
set(arrays "")
set(entries "")
set(n 0)
foreach(f IN LISTS files)
  file(READ "${WEB_DIR}/${f}" hex HEX)
  string(LENGTH "${hex}" len)
  if(len EQUAL 0)
    continue()
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND arrays "const char file${n}[] = {${bytes}};\n")
  string(APPEND entries "      {\"${f}\", std::string_view(file${n}, sizeof file${n})},\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from server/console/web/ by embed_web.cmake; do not edit.
#include \"server/console/web_files.h\"

namespace zv::server::console {
namespace {
${arrays}}  // namespace

const std::vector<WebFile>& webFiles() {
  static const std::vector<WebFile> files = {
${entries}  };
  return files;
}

}  // namespace zv::server::console
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
