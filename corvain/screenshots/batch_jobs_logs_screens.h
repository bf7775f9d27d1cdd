#pragma once

#include <QString>

// The batch job overview of the demo workflow "Drukproef" with an execution in its viewer, the log list with an
// entry in its viewer, the workflow executor dialog of a demo file and the knowledge base, logged in as demo;
// written to folder as batch-jobs, batch-job-viewer, log-list, log-entry-viewer, workflow-executor and
// knowledge-base, each -<language>.png.
void writeBatchJobsLogsScreens(const QString& folder, const QString& language);
