# The metadata container's row views (tiles, shop tiles, order lines, table and grid rows), the system fields'
# viewers and the file-type editor, and the placeholder editors and viewer.
target_sources(App PRIVATE
    src/widgets/metadata/system_types/system_field_label.h
    src/widgets/metadata/system_types/system_field_label.cpp
    src/widgets/metadata/system_types/zv_metadata_viewer_persist_time.h
    src/widgets/metadata/system_types/zv_metadata_viewer_persist_time.cpp
    src/widgets/metadata/system_types/zv_metadata_viewer_system_dummy.h
    src/widgets/metadata/system_types/zv_metadata_viewer_system_dummy.cpp
    src/widgets/metadata/system_types/zv_metadata_viewer_file_type.h
    src/widgets/metadata/system_types/zv_metadata_viewer_file_type.cpp
    src/widgets/metadata/system_types/zv_metadata_editor_file_type.h
    src/widgets/metadata/system_types/zv_metadata_editor_file_type.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/input_types/editors/zv_metadata_editor_dummy.h
    src/widgets/metadata/input_types/editors/zv_metadata_editor_dummy.cpp
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_dummy.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_dummy.cpp)
target_sources(App PRIVATE
    src/widgets/metadata/zv_metadata_rows.h
    src/widgets/metadata/zv_metadata_rows.cpp
    src/widgets/metadata/zv_metadata_order_line.h
    src/widgets/metadata/zv_metadata_order_line.cpp)
