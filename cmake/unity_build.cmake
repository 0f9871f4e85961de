# Unity builds: a target's sources are compiled a batch at a time, one translation unit for
# several .cpp files, so the Qt, GoogleTest and standard headers are parsed and their inline
# code generated once per batch instead of once per file (a fresh build takes about half the
# time). The price: names local to a file (anonymous namespaces, statics) must be unique within
# its library or executable, and a file-scope `using` or `#define` reaches the files after it.
# -DKORINDALA_UNITY=OFF compiles file by file.
option(KORINDALA_UNITY "Compile each target's sources in batches (unity build)" ON)
# Files per batch: larger batches make a fresh build a little faster but recompile more files
# after an edit.
set(KORINDALA_UNITY_BATCH 8 CACHE STRING "Files per unity batch")

function(korindala_unity target)
  if(KORINDALA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KORINDALA_UNITY_BATCH})
  endif()
endfunction()
