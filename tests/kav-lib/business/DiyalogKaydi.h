#pragma once

#include "KavDiyalog.h"

#include <QList>
#include <QStringList>
#include <memory>

// A dialog service for the repositories' tests: records every alert, question and radio
// list, and answers with what the test set.
class DiyalogKaydi : public KavDiyalog
{
public:
    struct Kayit
    {
        QString baslik;
        QString metin;
        bool soru = false;
        QVariantList satirlar; // a radio list's rows
    };

    QList<Kayit> kayitlar;
    bool cevap = true;  // the answer to questions
    int radyoCevabi = -1;

    QCoro::Task<bool> showAlert(QString baslik, QString metin, bool soru) override
    {
        kayitlar.append({ baslik, metin, soru, {} });
        co_return soru ? cevap : true;
    }

    QCoro::Task<int> showRadioAlert(QString baslik, QVariantList satirlar, QString, QString, QVariant) override
    {
        kayitlar.append({ baslik, QString(), false, satirlar });
        co_return radyoCevabi;
    }

    void snackBar(const QString &baslik, const QString &metin, int) override
    {
        kayitlar.append({ baslik, metin, false, {} });
    }

    QStringList metinler() const
    {
        QStringList l;
        for (const Kayit &k : kayitlar)
            l << k.baslik + QLatin1Char('|') + k.metin;
        return l;
    }

    // Installs a fresh one and answers it; the service owns it.
    static DiyalogKaydi *kur()
    {
        auto d = std::make_unique<DiyalogKaydi>();
        DiyalogKaydi *p = d.get();
        KavDiyalog::ayarla(std::move(d));
        return p;
    }
};
