# The editors and viewers of file, folder, shop and user links, and the shop's order buttons.
target_sources(App PRIVATE
    src/core/metadata/dna_fields.h
    src/core/metadata/dna_fields.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_link.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_dna_link.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_dna_link.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_link.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_link.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_file_link.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_file_link.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_folder_link.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_folder_link.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_dna_link.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_dna_link.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/viewers/zv_order_button.h
    src/widgets/metadata/input_types/viewers/zv_order_button.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_item_order_button.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_item_order_button.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.cpp
    src/widgets/metadata/input_types/editors/zv_metadata_editor_shop_trunk_order_button.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_shop_trunk_order_button.cpp)
