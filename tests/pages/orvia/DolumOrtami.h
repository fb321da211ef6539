#pragma once

#include "DolumBack.h"

#include "BaseRepository.h"
#include "KavDiyalog.h"
#include "KwSnackBar.h"
#include "TupBelgeOrtami.h"

#include <QApplication>
#include <QLabel>
#include <QList>

// Answers the repositories' questions from a queue (no when it is empty) and keeps every
// alert and snack bar text.
class SiraliDiyalog : public KavDiyalog
{
public:
    struct Kayit
    {
        QList<bool> cevaplar;
        QStringList sorular;
        QStringList mesajlar;
    };
    explicit SiraliDiyalog(std::shared_ptr<Kayit> k)
        : m_k(std::move(k))
    {
    }
    QCoro::Task<bool> showAlert(QString, QString metin, bool) override
    {
        m_k->sorular << metin;
        co_return m_k->cevaplar.isEmpty() ? false : m_k->cevaplar.takeFirst();
    }
    void snackBar(const QString &baslik, const QString &metin, int) override
    {
        m_k->mesajlar << baslik + " / " + metin;
    }

private:
    std::shared_ptr<Kayit> m_k;
};

// Every kit snack bar shown, in order, as "title / message".
class SnackKaydi : public QObject
{
public:
    SnackKaydi() { qApp->installEventFilter(this); }
    ~SnackKaydi() override { qApp->removeEventFilter(this); }
    QStringList mesajlar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            if (auto *b = qobject_cast<KwSnackBar *>(o)) {
                const QLabel *m = b->findChild<QLabel *>(QStringLiteral("kwSnackMesaj"));
                const QLabel *t = b->findChild<QLabel *>(QStringLiteral("kwSnackBaslik"));
                const QString s = (t ? t->text() : QString()) + QStringLiteral(" / ") + (m ? m->text() : QString());
                if (mesajlar.isEmpty() || mesajlar.last() != s)
                    mesajlar << s;
            }
        return false;
    }
};

// A filling plant over the cylinder company of TupBelgeOrtami: empty cylinders (state 6,
// filled in DLM) of item 20 taking 10 of gas 30, of item 21 taking gas 31 and of item 22
// without gas usage rows; ramp 1 on warehouse 3 filling gas 30, ramp 2 on warehouse 4
// filling gas 31, ramp 3 without the gas check; tank 7 feeds warehouse 3 with gas 30.
class DolumOrtami : public TupBelgeOrtami
{
public:
    DolumOrtami()
        : sorular(std::make_shared<SiraliDiyalog::Kayit>())
    {
        hareket(6, "BOS", 0, 0, { { "DLM", 12 } });
        sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
            "(21,'T21','AZOT 10L','TUP',100,100), (22,'T22','KARBON 5L','TUP',100,100)");
        sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
            "(211,21,1,1,1), (221,22,1,1,1)");
        BllViewStokKarti().createStokKartiView(false);
        for (const auto &[id, tup, gaz, tupAdi, gazAdi] :
            { std::tuple { 1, 20, 30, "OKSİJEN 10L", "OKSİJEN" }, std::tuple { 2, 21, 31, "AZOT 10L", "AZOT" } })
            BaseRepository(QStringLiteral("M_TUP_GAZ_KULLANIM"))
                .insertOrUpdate(
                    { { "ID", id }, { "TUP_STOK_ID", tup }, { "GAZ_STOK_ID", gaz }, { "GAZ_BIRIM_DETAY_ID", 1 },
                        { "KULLANIM_MIKTARI", 10.0 }, { "GAZ_DONUSUM1", 1.0 }, { "GAZ_DONUSUM2", 1.0 },
                        { "TUP_STOK_ADI", QString::fromUtf8(tupAdi) }, { "GAZ_STOK_ADI", QString::fromUtf8(gazAdi) } },
                    true);
        for (const auto &[nr, ad, boylam, enlem] :
            { std::tuple { 3, "DOLUM", "", "" }, { 7, "TANK", "3", "30" }, { 8, "BASKA TANK", "4", "30" } })
            BaseRepository(QStringLiteral("M_WAREHOUSE"))
                .insertOrUpdate({ { "LOGICALREF", 100 + nr }, { "NR", nr }, { "NAME", QString::fromUtf8(ad) },
                    { "LONGITUDE", QString::fromUtf8(boylam) }, { "LATITUTE", QString::fromUtf8(enlem) } });
        servis->sonucVer(QStringLiteral("/api/OrviaDolum/DolumRampaListele"), 1, rampalar());
        KavDiyalog::ayarla(std::make_unique<SiraliDiyalog>(sorular));
    }

    static QVariantList rampalar() { return { rampa(1, 3, "30"), rampa(2, 4, "31"), rampa(3, 5, "99", 0) }; }
    static QVariantMap rampa(qint64 id, qint64 depo, const char *gazlar, qint64 kontrol = 1)
    {
        return { { "ID", id }, { "RAMPA_ADI", QStringLiteral("R%1").arg(id) }, { "DEPO_NR", depo },
            { "SERI_NO", QStringLiteral("SR%1").arg(id) }, { "RAMPA_TUP_ADETI", 10 }, { "TGK_KONTROLU", kontrol },
            { "DOLDURULAN_GAZ_ID_ARRAY", QString::fromUtf8(gazlar) }, { "SERI_NO_ARTAN", 1 }, { "FIRMA_NR", 1 } };
    }

    // An empty cylinder of item `tup`, ready to be filled.
    static QVariantMap bosKart(qint64 id, qint64 tup = 20, const QVariantMap &ek = {})
    {
        QVariantMap k = kart(id, 6, ek);
        k.insert("TUP_STOK_ID", tup);
        return k;
    }
    static void kaydet(const QVariantMap &k) { BllTupKimlikKarti().insertOrUpdate(k, true); }

    // A pending line of the run; with another TRCODE, a material slip's pending line.
    static qint64 dolumSatiri(const char *kod, QVariantMap ek = {})
    {
        if (!ek.contains("TRCODE"))
            ek.insert("TRCODE", 25);
        ek.insert("ORDFICHEREF", ek.value("TRCODE").toLongLong() == 25 ? DolumBack::siparisId() : qint64(-98));
        ek.insert("CLIENTREF", -1);
        ek.insert("SPECODE", QString::fromUtf8(kod));
        return satirYaz(ek);
    }

    std::shared_ptr<SiraliDiyalog::Kayit> sorular;
};
