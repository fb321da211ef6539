#pragma once

#include "KwDialogs.h"
#include "YuklemeGostergesi.h"

// The service clients' loading overlay, drawn by the dialog service over the root page.
class KwYuklemeGostergesi : public YuklemeGostergesi
{
public:
    void showLoading(const QString &text) override { m_dialogs.showLoading(nullptr, text); }
    void kapat() override { m_dialogs.closeLoading(); }

private:
    KwDialogs m_dialogs;
};
