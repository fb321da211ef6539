#pragma once

#include <QString>
#include <memory>

// This machine's name as the device binding of users knows it: the computer name in
// its fully qualified DNS form. Tests install a fixed name.
class CihazAdi
{
public:
    virtual ~CihazAdi() = default;
    virtual QString tamAd() const = 0; // empty when it cannot be read

    static const CihazAdi &aktif();
    static void ayarla(std::unique_ptr<CihazAdi> yeni); // null restores the machine's own
};

class SabitCihazAdi : public CihazAdi
{
public:
    explicit SabitCihazAdi(QString ad) : m_ad(std::move(ad)) {}
    QString tamAd() const override { return m_ad; }

private:
    QString m_ad;
};
