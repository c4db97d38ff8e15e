# Turns every file of a folder into a C++ string table compiled into a target.
function(kestrom_embed_shaders target dir)
  file(GLOB shader_files CONFIGURE_DEPENDS ${dir}/*.glsl ${dir}/*.vert ${dir}/*.frag)
  set(out ${CMAKE_BINARY_DIR}/generated/render/shader_sources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${shader_files} ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake)
  target_sources(${target} PRIVATE ${out})
endfunction()
