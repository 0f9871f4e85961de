# Unity builds: a target's sources are compiled a batch at a time, one translation unit for
# several .cpp files, so the Qt, GoogleTest and standard headers are parsed and their inline
# code generated once per batch instead of once per file (a fresh build takes about half the
# time). The price: names local to a file (anonymous namespaces, statics) must be unique within
# its library or executable, and a file-scope `using` or `#define` reaches the files after it.
# -DKORINDALA_UNITY=OFF compiles file by file, e.g. to check that every file includes what it uses.
option(KORINDALA_UNITY "Compile each target's sources in batches (unity build)" ON)

# `batch`: files per translation unit. Smaller batches rebuild less after an edit and keep both
# cores busy on small targets; larger ones save more on a fresh build.
function(korindala_unity target batch)
  if(KORINDALA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()
