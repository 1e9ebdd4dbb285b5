# Speed of the two generators: the worked jobs and a long listing.
add_executable(vane_bench_generators ${CMAKE_CURRENT_LIST_DIR}/GeneratorsBench.cpp)
target_link_libraries(vane_bench_generators PRIVATE
  vane_internal vane_external benchmark::benchmark benchmark::benchmark_main vane_warnings)
# VaneLongestToFile runs the vane beside it.
add_dependencies(vane_bench_generators vane)
