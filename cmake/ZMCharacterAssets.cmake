# The artwork and sounds of the character modules, drawn at build time by zm-artgen
# (tools/artgen) and embedded in each module as one resource set (plugins/template/ZResourceSet.h).
#
# For every module this file defines the object library zm_assets_<ZMPName>: the resource blob,
# pulled in by an assembler .incbin, and the table that names its parts, which defines
#     const ZResourceSet& <ZMPName>ResourceSet();
# Tests that look at several modules' artwork link these object libraries;
#   zm_character_asset_objects(<out_var>)
# sets <out_var> to all twelve.
#
#   zm_character_assets(<ZMPName> <out_var>)
# sets <out_var> to the sources to add to the module <ZMPName>: that object library, plus a small
# source defining ZModuleResourceSet() for the module. Nothing of it links Qt.

enable_language(ASM)

set(ZM_CHARACTER_MODULES
  ZMPPombo ZMPKwirl ZMPFennip ZMPTrundlo ZMPSkulkin ZMPBreezel
  ZMPLumora ZMPOinkel ZMPGobbin ZMPWhiskle ZMPHoppet ZMPRufin
  CACHE INTERNAL "The character modules in their display order, as the character index lists them")
set(ZM_RESOURCE_SET_HEADER ${PROJECT_SOURCE_DIR}/plugins/template/ZResourceSet.h)
set(ZM_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)

foreach(module IN LISTS ZM_CHARACTER_MODULES)
  set(dir ${ZM_ASSETS_DIR}/${module})
  add_custom_command(
    OUTPUT ${dir}/${module}.zres ${dir}/${module}Resources.S ${dir}/${module}Resources.cpp
    # A sanitizer build must not fail the drawing over the toolkit's leaks at exit.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:zm-artgen> --module ${module} --out ${dir} --header ${ZM_RESOURCE_SET_HEADER}
    DEPENDS zm-artgen
    COMMENT "Drawing the artwork of ${module}"
    VERBATIM)
  # The assembler does not report the blob it includes, so the dependency is stated here.
  set_source_files_properties(${dir}/${module}Resources.S PROPERTIES OBJECT_DEPENDS ${dir}/${module}.zres)
  add_library(zm_assets_${module} OBJECT ${dir}/${module}Resources.S ${dir}/${module}Resources.cpp)
  set_target_properties(zm_assets_${module} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    POSITION_INDEPENDENT_CODE ON)

  file(CONFIGURE OUTPUT ${dir}/${module}ModuleResourceSet.cpp CONTENT
"// Generated from cmake/ZMCharacterAssets.cmake: the resource set of this module.
#include \"${ZM_RESOURCE_SET_HEADER}\"

const ZResourceSet& ${module}ResourceSet();

const ZResourceSet& ZModuleResourceSet()
{
    return ${module}ResourceSet();
}
")
endforeach()

function(zm_character_assets module out_var)
  if(NOT TARGET zm_assets_${module})
    message(FATAL_ERROR "zm_character_assets: ${module} is not a character module (${ZM_CHARACTER_MODULES})")
  endif()
  set(${out_var}
    $<TARGET_OBJECTS:zm_assets_${module}>
    ${ZM_ASSETS_DIR}/${module}/${module}ModuleResourceSet.cpp
    PARENT_SCOPE)
endfunction()

function(zm_character_asset_objects out_var)
  set(objects)
  foreach(module IN LISTS ZM_CHARACTER_MODULES)
    list(APPEND objects $<TARGET_OBJECTS:zm_assets_${module}>)
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()
