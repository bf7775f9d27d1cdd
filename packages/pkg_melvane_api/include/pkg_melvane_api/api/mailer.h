#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class MailerMailQueueMessagePayload : public Result
{
    MELVANE_RESULT(MailerMailQueueMessagePayload)
    MELVANE_RESULT_INTEGER(count)
};

// The server's mail queue.
class _Mailer
{
    MELVANE_SUB_API(_Mailer)
    MELVANE_PUSH(MailQueue, MailerMailQueueMessagePayload, "zv.mailer.mail.queue")
};
