#pragma once

#include "HaritaGorunumu.h"

#include <QStringList>
#include <memory>

// Records what a page asks of its map view; the test says when a load has finished.
class KayitHaritaGorunumu : public HaritaGorunumu
{
    Q_OBJECT
public:
    struct Kayit
    {
        QStringList htmller;
        QStringList kanallar;
        QList<QPair<QString, QString>> cagrilar; // function, argument
        QStringList betikler;                    // the script texts as they would run
        KayitHaritaGorunumu *son = nullptr;
    };

    KayitHaritaGorunumu(std::shared_ptr<Kayit> kayit, QWidget *parent);
    ~KayitHaritaGorunumu() override;

    void htmlYukle(const QString &html) override;
    void kanalKaydet(const QString &kanal) override { m_kayit->kanallar << kanal; }
    void fonksiyonCagir(const QString &fonksiyon, const QString &arguman) override;
    void yuklemeyiBitir() { Q_EMIT yuklemeBitti(); }

    static std::shared_ptr<Kayit> kur();
    static void kaldir() { HaritaGorunumu::ureticiAyarla({}); }

private:
    std::shared_ptr<Kayit> m_kayit;
};
