#pragma once

#include "BllSiparisDetay.h"
#include "BllTupKimlikKarti.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "KavHttp.h"
#include "KwKaydetEylemi.h"
#include "LINE_DETAILS.h"
#include "M_CLCARD.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// The inspection (islem 1) or test (any other) of one customer's cylinders with their parts
// and services, sent as one sales document. The lines wait under -75 for both kinds. Once a
// send's answer is lost the document is fixed, lines and customer, until it is sent again.
class TupMuayenePageState : public QObject
{
    Q_OBJECT
public:
    explicit TupMuayenePageState(qint64 islem, QWidget *baglam = nullptr);

    // A cylinder row with the retail lines tied to it; a retail row of its own has none.
    struct Satir
    {
        QVariantMap satir;
        QList<QVariantMap> bagliSatirlar;
        bool tup = false;
    };
    // Every cylinder line in the order read, then the retail lines tied to no listed cylinder.
    QList<Satir> gorunum() const;

    QCoro::Task<void> detayListele();
    QCoro::Task<void> tupStokAra();
    QCoro::Task<void> detayEkleTup(QVariantMap kart);
    QCoro::Task<void> detayEkleUrun(QVariantMap urun);
    bool detayEkleKontrol(const QVariantMap &kart) const;
    QCoro::Task<void> parametreUygula(QVariantMap satir);
    QCoro::Task<void> tumuneUygula();
    QCoro::Task<void> perakendeDetayIliskilendir(QVariantMap satir);
    QCoro::Task<void> perakendeDetayGuncelle(QVariantMap satir);
    QCoro::Task<void> iliskiKaldir(QVariantMap satir);
    QCoro::Task<void> siparisDetayGuncelle(QVariantMap satir);
    QCoro::Task<void> detaySil(QVariantMap satir);
    QCoro::Task<void> musteriSecModal();
    void musteriKaldir();
    // False when the campaign run failed; `neden` gets the service's answer when it refused.
    QCoro::Task<bool> kampanyaUygula(IslemSonucu *neden = nullptr);
    // True when the document was sent. One send at a time: a press while one travels does
    // nothing.
    QCoro::Task<bool> kaydet();
    KwKaydetEylemi *kaydetmeEylemi() { return &m_kaydetme; }
    void yazdir();
    QCoro::Task<void> barkodYazdir();

    const qint64 islem;
    LINE_DETAILS detaylar;
    QList<QVariantMap> satirlar;
    QList<QVariantMap> tupSatirlari;
    QString bilgiMetni;
    M_CLCARD cari;
    QString aramaMetni;
    QVariantMap aramaParametreleri;
    const QVariantMap muayeneHareketi;

Q_SIGNALS:
    void degisti();
    void aramaTemizlendi(bool odakla);
    void uyari(const QString &baslik, const QString &mesaj);

private:
    QCoro::Task<void> ekle(QVariantMap urun, std::optional<QVariantMap> kart);
    QCoro::Task<void> gonder(bool *gitti);
    QCoro::Task<bool> belgeyiGonder();
    // True, and said, while a send of the document waits for its answer.
    bool gonderimBekliyor();
    void belgeyiYazdir(const QList<QVariantMap> &basilacak);
    QCoro::Task<void> etiketleriYazdir(QList<QVariantMap> tupler);

    QPointer<QWidget> m_baglam;
    FaturaFisIslemleriBack m_belge;
    BllSiparisDetay m_detay;
    BllTupKimlikKarti m_tkk;
    KavHttp m_http;
    KwKaydetEylemi m_kaydetme;
};

class TupMuayenePage : public QWidget
{
    Q_OBJECT
public:
    explicit TupMuayenePage(qint64 islem, QWidget *parent = nullptr);
    ~TupMuayenePage() override;

    TupMuayenePageState &state() { return *m_state; }

private:
    void ciz();

    std::unique_ptr<TupMuayenePageState> m_state;
    QLineEdit *m_arama = nullptr;
    QLabel *m_cariYazi = nullptr;
    QWidget *m_cariSil = nullptr;
    QVBoxLayout *m_liste = nullptr;
    QLabel *m_bilgi = nullptr;
};
