#pragma once

#include <QString>
#include <memory>

// The loading overlay as the service clients reach it. The dialog service installs the
// real one (it opens on the root navigator and is closed by popping it); until then the
// overlay shows nothing.
class YuklemeGostergesi
{
public:
    virtual ~YuklemeGostergesi() = default;

    virtual void showLoading(const QString &text) { Q_UNUSED(text) }
    virtual void kapat() { }

    static YuklemeGostergesi &aktif();
    static void ayarla(std::unique_ptr<YuklemeGostergesi> yeni);
};

// An overlay opened for one call and closed at most once, however the call ends.
class AcikYukleme
{
public:
    AcikYukleme(bool goster, const QString &text = QString());
    ~AcikYukleme() { kapat(); }
    AcikYukleme(const AcikYukleme &) = delete;
    AcikYukleme &operator=(const AcikYukleme &) = delete;

    void kapat();

private:
    bool m_acik = false;
};
