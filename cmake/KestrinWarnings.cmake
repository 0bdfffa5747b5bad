# Warnings for every target of the project; the build is warning-free.
add_compile_options(-Wall -Wextra -Wformat=2)
