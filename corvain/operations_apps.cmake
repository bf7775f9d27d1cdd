# The chat room and the disk-space, machine and event-bus metrics dashboards, with the line chart they draw on. The
# chart's drawing over Qt Charts is a module the chart loads with the first chart made, so that Qt Charts and the
# OpenGL libraries under it are not loaded at every start.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(zv_line_chart_plot MODULE
    src/widgets/charts/zv_line_chart_plot.h
    src/widgets/charts/zv_line_chart_plot.cpp)
target_include_directories(zv_line_chart_plot PRIVATE src)
target_link_libraries(zv_line_chart_plot PRIVATE Qt6::Widgets Qt6::Charts)
add_dependencies(App zv_line_chart_plot)
set_property(SOURCE src/widgets/charts/zv_line_chart.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "LINE_CHART_PLOT_FILE=\"$<TARGET_FILE_NAME:zv_line_chart_plot>\"")
target_sources(App PRIVATE
    src/widgets/charts/zv_line_chart.h
    src/widgets/charts/zv_line_chart.cpp
    src/widgets/charts/zv_line_chart_plot.h
    src/base/applications/zv_scaffolded_application.h
    src/base/applications/zv_scaffolded_application.cpp
    src/base/applications/zv_chat_room_app.h
    src/base/applications/zv_chat_room_app.cpp
    src/base/applications/zv_metrics_app.h
    src/base/applications/zv_metrics_app.cpp
    src/base/applications/zv_metrics_table.h
    src/base/applications/zv_metrics_table.cpp
    src/base/applications/zv_metrics_diskspace_app.h
    src/base/applications/zv_metrics_diskspace_app.cpp
    src/base/applications/zv_metrics_machine_app.h
    src/base/applications/zv_metrics_machine_app.cpp
    src/base/applications/zv_metrics_vertx_app.h
    src/base/applications/zv_metrics_vertx_app.cpp)
