# cmake -DIN=skin.info -DOUT=SkinText.cpp -P EmbedText.cmake
# Writes the built-in skin text into a C++ unit as bytes (byte-order mark included).
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.tmp"
"// Generated from skin/builtin/skin.info by EmbedText.cmake.\n"
"#include \"skin/builtin/SkinText.h\"\n"
"namespace skin {\n"
"namespace {\n"
"const unsigned char kText[] = {\n${bytes}\n};\n"
"}  // namespace\n"
"std::string_view BuiltinSkinText() { return {reinterpret_cast<const char*>(kText), ${size}}; }\n"
"}  // namespace skin\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
