# Include roots per layer: build/include/<folder>/<folder> links to the source
# folder, and a target sees build/include/<folder> only. A library then reaches
# the headers of the layers it links and of none above them.
function(frosting_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
