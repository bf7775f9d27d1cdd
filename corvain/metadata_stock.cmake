# The editors and viewers of stock items and of the server's stock figures.
target_sources(App PRIVATE
    src/widgets/metadata/stock_item_form.h
    src/widgets/metadata/stock_item_form.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_stock_item_viewer.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_stock_item_viewer.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item_viewer.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item_viewer.cpp)
