# Every target of ours: warnings are errors. -Wnull-dereference is left out: GCC 12 at -O2
# reports it inside libstdc++ (streambuf) and nlohmann-json iterators where no null
# pointer exists; the sanitizer builds catch real null dereferences.
add_library(tavrel_warnings INTERFACE)
target_compile_options(tavrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wconversion -Wsign-conversion -Wformat=2
  -Werror)
