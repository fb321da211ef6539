/*
 * Printing doubles for tests, with builders for printer designs. The Bluetooth link and the PDF
 * service note what they are given and finish without touching a printer, while public flags set
 * by the test decide whether connecting and disconnecting succeed. The scripted dialog drives the
 * YaziciSecimi it receives: it asks for the devices, picks one by name and stops at the first that
 * connects. tasarim() builds one design map, and tasarimlariKaydet() stores a list of them.
 */
#pragma once

#include "BllYaziciTasarimi.h"
#include "BtYaziciArayuzu.h"
#include "BtYaziciBaglantisi.h"
#include "PdfYazdirmaServisi.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Records what reached the Bluetooth printer link; answers as told.
class SahteBtYazici : public BtYaziciBaglantisi
{
public:
    QList<BtCihaz> cihazlar;
    bool bagli = false;
    bool baglanabilir = true;
    bool kesilebilir = true;
    QStringList basilan;
    QList<BtCihaz> baglanilan;
    int kesme = 0;

    QCoro::Task<QList<BtCihaz>> eslesmisCihazlar() override
    {
        const QList<BtCihaz> kopya = cihazlar; // co_return would move a member away
        co_return kopya;
    }
    QCoro::Task<std::optional<bool>> bagliMi() override { co_return bagli; }
    QCoro::Task<bool> baglan(BtCihaz c) override
    {
        // Failed attempts are recorded as well. A refusal also clears bagli, even if a link was up
        // before.
        baglanilan << c;
        bagli = baglanabilir;
        co_return baglanabilir;
    }
    QCoro::Task<bool> baglantiyiKes() override
    {
        ++kesme;
        // When refused, the link stays up and bagli keeps its value; the attempt is counted in
        // kesme either way.
        if (kesilebilir)
            bagli = false;
        co_return kesilebilir;
    }
    QCoro::Task<void> yazdir(QString mesaj, int, int) override
    {
        basilan << mesaj;
        co_return;
    }
};

// Records the print jobs and the bytes each asked for.
class SahtePdfYazdirma : public PdfYazdirmaServisi
{
public:
    QList<PdfYazdirmaIsi> isler;
    QList<QByteArray> belgeler;

    QCoro::Task<void> yazdir(PdfYazdirmaIsi is, BelgeVerici belge) override
    {
        isler << is;
        // The document is produced only when belge is called, so calling it here runs the caller's
        // rendering and keeps its bytes at the same index as the job in isler.
        belgeler << belge();
        co_return;
    }
};

// The printer dialog as a script: picks the named devices in turn.
class SahteYaziciArayuzu : public BtYaziciArayuzu
{
public:
    QStringList secilecek;
    int acilan = 0;
    QList<QList<BtCihaz>> gorulen;
    QStringList uyarilar;
    QStringList bilgiler;

    QCoro::Task<void> yaziciSec(YaziciSecimi &secim) override
    {
        ++acilan;
        // The loop suspends at each co_await, and a copy keeps it steady if the test changes
        // secilecek meanwhile.
        const QStringList adlar = secilecek;
        for (qsizetype i = 0; i < adlar.size(); ++i) {
            // The devices are asked for again before each name, so gorulen gets one list per name
            // tried.
            const QList<BtCihaz> liste = co_await secim.cihazlar();
            gorulen << liste;
            for (qsizetype j = 0; j < liste.size(); ++j) {
                if (liste.at(j).name != adlar.at(i))
                    continue;
                const bool baglandi = co_await secim.sec(liste.at(j));
                // After a failed connection the search goes on, first to further devices of the
                // same name, then to the next name. With "A" and "B" scripted and A refusing, B is
                // tried next. A name that is not in the list is passed over silently.
                if (baglandi)
                    co_return;
            }
        }
    }
    void bilgi(const QString &b, const QString &m, int, const QColor &) override { bilgiler << b + QLatin1Char('/') + m; }
    void uyari(const QString &b, const QString &m) override { uyarilar << b + QLatin1Char('/') + m; }
};

// Stores the design list as the service delivers it.
inline void tasarimlariKaydet(const QVariantList &tasarimlar)
{
    BllYaziciTasarimi depo;
    depo.deleteAll();
    // The whole list becomes one compact JSON array in a single DESIGN_JSON value, not one row per
    // design.
    depo.insertOrUpdate({ { QStringLiteral("DESIGN_JSON"),
        QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(tasarimlar)).toJson(QJsonDocument::Compact)) } },
        true);
}

// An id of 3 gives the NAME "T3"; SPEC_FIELD1 is the text "-1" for every design.
inline QVariantMap tasarim(int id, const QString &metin, const QVariant &genislik = QString(), bool statik = false,
                           int yukseklik = 0)
{
    return { { QStringLiteral("ID"), id }, { QStringLiteral("NAME"), QStringLiteral("T%1").arg(id) },
             { QStringLiteral("SPEC_FIELD1"), QStringLiteral("-1") }, { QStringLiteral("PAPER_WITH"), genislik },
             { QStringLiteral("STATIC_CONTENT"), statik }, { QStringLiteral("CONTENT_HEIGHT"), yukseklik },
             { QStringLiteral("CUSTOM_DESIGN"), metin } };
}
