# The metadata definition record editor and viewer, and the panels that attach user groups and metadata definitions
# to one record or to many.
target_sources(App PRIVATE
    src/base/slideouts/zv_metadata_definition_record_editor_slideout.h
    src/base/slideouts/zv_metadata_definition_record_editor_slideout.cpp
    src/base/slideouts/zv_metadata_definition_record_viewer_slideout.h
    src/base/slideouts/zv_metadata_definition_record_viewer_slideout.cpp
    src/base/slideouts/zv_record_connector_slideout.h
    src/base/slideouts/zv_record_connector_slideout.cpp
    src/base/slideouts/zv_batch_record_connector_slideout.h
    src/base/slideouts/zv_batch_record_connector_slideout.cpp)
