# The shop catalogue with its folder drawer, the shop cart application, the order placing panel and the trunk
# order form.
target_sources(App PRIVATE
    src/base/applications/zv_shop_app/vo/zv_shop_folder_item.h
    src/base/applications/zv_shop_app/models/zv_shop_folders_model.h
    src/base/applications/zv_shop_app/models/zv_shop_folders_model.cpp
    src/base/applications/zv_shop_app/factories/zv_shop_folder_widget_factory.h
    src/base/applications/zv_shop_app/factories/zv_shop_folder_widget_factory.cpp
    src/base/applications/zv_shop_app/widgets/zv_shop_folders.h
    src/base/applications/zv_shop_app/widgets/zv_shop_folders.cpp
    src/base/applications/zv_shop_app/zv_shop_app.h
    src/base/applications/zv_shop_app/zv_shop_app.cpp
    src/base/applications/zv_shop_cart_app.h
    src/base/applications/zv_shop_cart_app.cpp
    src/base/slideouts/zv_shop_cart_finalize_slideout.h
    src/base/slideouts/zv_shop_cart_finalize_slideout.cpp
    src/base/slideouts/zv_shop_order_trunk_form_slideout.h
    src/base/slideouts/zv_shop_order_trunk_form_slideout.cpp)
