# Keystroke latency of the two windows on the offscreen platform (tools/bench.sh sets it).
if(VANE_BUILD_WINDOWS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(vane_bench_window ${CMAKE_CURRENT_LIST_DIR}/WindowBench.cpp)
  target_link_libraries(vane_bench_window PRIVATE
    vane_internal_form vane_external_form Qt6::Test benchmark::benchmark benchmark::benchmark_main
    vane_warnings)
endif()
