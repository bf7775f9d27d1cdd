# The shop orders application with the order editor and viewer.
target_sources(App PRIVATE
    src/base/applications/zv_shop_orders_app/zv_shop_order_records.h
    src/base/applications/zv_shop_orders_app/zv_shop_order_records.cpp
    src/base/applications/zv_shop_orders_app/zv_shop_orders_app.h
    src/base/applications/zv_shop_orders_app/zv_shop_orders_app.cpp
    src/base/slideouts/zv_shop_order_record_editor_slideout.h
    src/base/slideouts/zv_shop_order_record_editor_slideout.cpp
    src/base/slideouts/zv_shop_order_record_viewer_slideout.h
    src/base/slideouts/zv_shop_order_record_viewer_slideout.cpp)
