# The test bench: its application, page table and the component, connection and icon pages, with the demo design.
set(test_bench_dir src/base/applications/zv_test_app)
target_sources(App PRIVATE
    ${test_bench_dir}/zv_test_app.h
    ${test_bench_dir}/zv_test_app.cpp
    ${test_bench_dir}/zv_test_pages.h
    ${test_bench_dir}/zv_test_pages.cpp
    ${test_bench_dir}/widgets/zv_test_co_buttons.h
    ${test_bench_dir}/widgets/zv_test_co_buttons.cpp
    ${test_bench_dir}/widgets/zv_test_co_chart.h
    ${test_bench_dir}/widgets/zv_test_co_chart.cpp
    ${test_bench_dir}/widgets/zv_test_co_color.h
    ${test_bench_dir}/widgets/zv_test_co_color.cpp
    ${test_bench_dir}/widgets/zv_test_co_locale_text_input.h
    ${test_bench_dir}/widgets/zv_test_co_locale_text_input.cpp
    ${test_bench_dir}/widgets/zv_test_co_log_viewer.h
    ${test_bench_dir}/widgets/zv_test_co_log_viewer.cpp
    ${test_bench_dir}/widgets/zv_test_co_plumetta.h
    ${test_bench_dir}/widgets/zv_test_co_plumetta.cpp
    ${test_bench_dir}/widgets/zv_test_co_tabbed_pages.h
    ${test_bench_dir}/widgets/zv_test_co_tabbed_pages.cpp
    ${test_bench_dir}/widgets/zv_test_io_vertx.h
    ${test_bench_dir}/widgets/zv_test_io_vertx.cpp
    ${test_bench_dir}/widgets/zv_test_rs_icons.h
    ${test_bench_dir}/widgets/zv_test_rs_icons.cpp)
qt_add_resources(App app_test_bench_design
    PREFIX "/zv_test_app"
    BASE ${test_bench_dir}/assets
    FILES
        ${test_bench_dir}/assets/zv_test_co_plumetta_demo.json)
