# Runs as a test: cmake -DBUILD_DIR=... -DHOST_DIR=... -DWORK_DIR=... -P InstallAndBuildHost.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run(${CMAKE_COMMAND} -S ${HOST_DIR} -B ${WORK_DIR}/host -G Ninja -DCMAKE_PREFIX_PATH=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/host)
run(${WORK_DIR}/host/zm-host)
if(NOT run_output MATCHES "ZMPSkulkin.zpl opened from ${prefix}/lib/plugin/chara")
  message(FATAL_ERROR "the host did not open the installed default character:\n${run_output}")
endif()

# The installed programs find the installed library and characters by themselves: no library
# path, no library directory in the environment.
set(clean_env ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH --unset=ZMESSAGELIB_LIBRARY_DIR
  --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen)
run(${clean_env} ${prefix}/bin/zm-charalist)
if(NOT run_output MATCHES "ZMPSkulkin.zpl")
  message(FATAL_ERROR "the installed zm-charalist did not list the installed characters:\n${run_output}")
endif()
run(${clean_env} ${prefix}/bin/zm-player --filmstrip ${WORK_DIR}/filmstrip.png)
if(NOT EXISTS ${WORK_DIR}/filmstrip.png)
  message(FATAL_ERROR "the installed zm-player wrote no filmstrip:\n${run_output}")
endif()

# pkg-config must point into the same prefix wherever it was installed.
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(pkg-config --cflags --libs ZMessageLib)
if(NOT run_output MATCHES "-I${prefix}/lib/pkgconfig/../../include/ZMessageLib" OR NOT run_output MATCHES "-lZMessageLib")
  message(FATAL_ERROR "pkg-config gives flags outside the prefix:\n${run_output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
