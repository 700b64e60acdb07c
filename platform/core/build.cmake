# Built-in 8x8 and 8x16 fonts, converted at build time from the console
# fonts of Debian's console-setup-linux package into code-page-437 order.
find_package(ZLIB REQUIRED)
add_executable(plat_fontgen ${CMAKE_CURRENT_SOURCE_DIR}/core/fontgen/fontgen.cpp)
target_link_libraries(plat_fontgen PRIVATE ZLIB::ZLIB)

set(PLAT_CONSOLE_FONTS /usr/share/consolefonts)
set(PLAT_FONTS_HEADER ${CMAKE_CURRENT_BINARY_DIR}/generated/platform/builtin_fonts.h)
set(PLAT_FONTS_8
  ${PLAT_CONSOLE_FONTS}/Uni2-VGA8.psf.gz ${PLAT_CONSOLE_FONTS}/FullGreek-VGA8.psf.gz
  ${PLAT_CONSOLE_FONTS}/Uni1-VGA8.psf.gz)
set(PLAT_FONTS_16
  ${PLAT_CONSOLE_FONTS}/Uni2-VGA16.psf.gz ${PLAT_CONSOLE_FONTS}/FullGreek-VGA16.psf.gz
  ${PLAT_CONSOLE_FONTS}/Lat15-VGA16.psf.gz)
add_custom_command(
  OUTPUT ${PLAT_FONTS_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated/platform
  COMMAND plat_fontgen ${PLAT_FONTS_HEADER} kFont8x8Glyphs 8 ${PLAT_FONTS_8} -- kFont8x16Glyphs 16 ${PLAT_FONTS_16}
  DEPENDS plat_fontgen ${PLAT_FONTS_8} ${PLAT_FONTS_16}
  COMMENT "Converting the built-in console fonts"
  VERBATIM)
target_sources(plat_core PRIVATE ${PLAT_FONTS_HEADER})
