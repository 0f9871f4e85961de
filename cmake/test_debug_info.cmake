# Tests, benchmarks and tools: line tables only (-g1) in RelWithDebInfo. A failure or a crash
# still shows functions, files and lines; their own locals are not kept, while the libraries
# they test keep full debug information (the application's build). -g1 compiles these files
# about a third faster. -DKORINDALA_TEST_LINE_INFO=OFF keeps full debug information for them.
option(KORINDALA_TEST_LINE_INFO "Tests, benchmarks and tools with line tables only (-g1)" ON)

function(korindala_line_info)
  if(NOT KORINDALA_TEST_LINE_INFO OR MSVC)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  endforeach()
endfunction()
