# Warnings for the project's own targets; third-party headers are included as
# system headers, so -Werror applies to our code only.
function(kiertola_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wnull-dereference -Wdouble-promotion -Wformat=2 -Werror)
endfunction()
