# The chat room and the disk-space, machine and event-bus metrics dashboards, with the line chart they draw on. The
# chart is a library of its own, so that only it compiles against Qt Charts.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(zv_line_chart STATIC
    src/widgets/charts/zv_line_chart.h
    src/widgets/charts/zv_line_chart.cpp)
target_include_directories(zv_line_chart PUBLIC src)
target_link_libraries(zv_line_chart PUBLIC Qt6::Widgets PRIVATE Qt6::Charts)
target_link_libraries(App PRIVATE zv_line_chart)
target_sources(App PRIVATE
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
