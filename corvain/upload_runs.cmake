# Server runs on uploaded files and the shop's duplicates report: the JSON import, the briefing mapper and the
# report dialog, and the view of a run's report that they and the spreadsheet import share.
target_sources(App PRIVATE
    src/base/applications/zv_json_import_app_payload.h
    src/base/applications/zv_json_import_app.h
    src/base/applications/zv_json_import_app.cpp
    src/base/applications/zv_vissel_briefing_mapper_app.h
    src/base/applications/zv_vissel_briefing_mapper_app.cpp
    src/base/dialogs/zv_shop_duplicates_report_dialog.h
    src/base/dialogs/zv_shop_duplicates_report_dialog.cpp
    src/widgets/platform/zv_report_view.h
    src/widgets/platform/zv_report_view.cpp
    src/widgets/platform/zv_upload_host_texts.h
    src/widgets/platform/zv_upload_host_texts.cpp)
