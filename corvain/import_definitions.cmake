# The import definition document with its editor, viewer, settings form, field cards and transformations.
target_sources(App PRIVATE
    src/base/slideouts/widgets/zv_import_definition_body.h
    src/base/slideouts/widgets/zv_import_definition_document.h
    src/base/slideouts/widgets/zv_import_definition_document.cpp
    src/base/slideouts/widgets/zv_import_definition_metadata.h
    src/base/slideouts/widgets/zv_import_definition_metadata.cpp
    src/base/slideouts/widgets/zv_import_definition_field.h
    src/base/slideouts/widgets/zv_import_definition_field.cpp
    src/base/slideouts/widgets/zv_import_definition_transformation.h
    src/base/slideouts/widgets/zv_import_definition_transformation.cpp
    src/base/slideouts/zv_import_definition_record_editor_slideout.h
    src/base/slideouts/zv_import_definition_record_editor_slideout.cpp
    src/base/slideouts/zv_import_definition_record_viewer_slideout.h
    src/base/slideouts/zv_import_definition_record_viewer_slideout.cpp)
