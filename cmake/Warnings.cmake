# Warnings are errors for every target of ours; call on each target we define.
function(calvaro_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
