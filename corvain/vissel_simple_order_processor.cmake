# The Vissel edition's simple order processor: its screen, the rules of its working record, its run and result.
target_sources(App PRIVATE
    src/base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.h
    src/base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.cpp
    src/base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.h
    src/base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.cpp
    src/base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_run.cpp)
