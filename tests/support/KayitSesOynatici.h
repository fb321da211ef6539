#pragma once

#include "SesOynatici.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

// Records what would be played. Files whose name is in `bozuklar` fail to play; a sound
// "plays" until the next one stops it or the test calls bitir().
class KayitSesOynatici : public SesOynatici
{
    Q_OBJECT
public:
    struct Kayit
    {
        QStringList calinanlar;     // file paths, in order
        QStringList durdurulanlar;  // the file that was playing when stopped
        QSet<QString> bozuklar;     // file names that fail
        KayitSesOynatici *son = nullptr;
    };

    explicit KayitSesOynatici(std::shared_ptr<Kayit> kayit) : m_kayit(std::move(kayit)) { m_kayit->son = this; }
    ~KayitSesOynatici() override
    {
        if (m_kayit->son == this)
            m_kayit->son = nullptr;
    }

    bool caliyor() const override { return !m_calan.isEmpty(); }
    void durdur() override;
    void cal(const QString &dosyaYolu) override;
    void bitir() { m_calan.clear(); }

    // Installs the fake as the player of every OrtakNative made after this call.
    static std::shared_ptr<Kayit> kur();
    static void kaldir();

private:
    std::shared_ptr<Kayit> m_kayit;
    QString m_calan;
};
