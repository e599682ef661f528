# zm_add_subdirectories(): adds every folder beside the calling CMakeLists.txt that has a
# CMakeLists.txt of its own, so a new subsystem, character, tool or benchmark folder needs no
# edit of its parent. The glob is re-checked at build time, so a new folder is picked up too.
function(zm_add_subdirectories)
  file(GLOB zm_subdirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(zm_subdir IN LISTS zm_subdirs)
    if(IS_DIRECTORY ${zm_subdir} AND EXISTS ${zm_subdir}/CMakeLists.txt)
      add_subdirectory(${zm_subdir})
    endif()
  endforeach()
endfunction()
