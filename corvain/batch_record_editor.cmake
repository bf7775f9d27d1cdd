# The batch record editor: one field set on many records at once, validated by the server before it is saved.
target_sources(App PRIVATE
    src/base/slideouts/zv_batch_record_editor_slideout.h
    src/base/slideouts/zv_batch_record_editor_slideout.cpp)
