# The batch job and log overviews with their JSON viewers, the workflow executor dialog, the knowledge base and the
# under-construction screens, and the JSON tree they show records in.
target_sources(App PRIVATE
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_user_link.h
    src/widgets/metadata/input_types/viewers/zv_metadata_viewer_user_link.cpp
    src/widgets/json/zv_json_tree_model.h
    src/widgets/json/zv_json_tree_model.cpp
    src/widgets/json/zv_json_tree_view.h
    src/widgets/json/zv_json_tree_view.cpp
    src/widgets/zv_under_construction_picture.h
    src/widgets/zv_under_construction_picture.cpp
    src/base/applications/zv_under_construction_app.h
    src/base/applications/zv_under_construction_app.cpp
    src/base/applications/zv_knowledge_base_app.h
    src/base/applications/zv_knowledge_base_app.cpp
    src/base/slideouts/zv_json_record_viewer_slideout.h
    src/base/slideouts/zv_json_record_viewer_slideout.cpp
    src/base/slideouts/zv_batch_job_record_viewer_slideout.h
    src/base/slideouts/zv_batch_job_record_viewer_slideout.cpp
    src/base/slideouts/zv_log_entry_record_viewer_slideout.h
    src/base/slideouts/zv_log_entry_record_viewer_slideout.cpp
    src/base/applications/zv_list_overview_app.h
    src/base/applications/zv_list_overview_app.cpp
    src/base/applications/zv_log_overview_app.h
    src/base/applications/zv_log_overview_app.cpp
    src/base/applications/zv_batch_job_overview_app.h
    src/base/applications/zv_batch_job_overview_app.cpp)
qt_add_resources(App app_under_construction_images
    PREFIX "/"
    FILES
        assets/images/under_construction.webp)
