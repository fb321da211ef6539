#pragma once

#include "BllDovizCins.h"
#include "BllYazici.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "OrtakHarita.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// What an opener gives the collection and payment entry screen.
struct TahsilatOdemeArgumanlari
{
    QVariantMap cari; // M_CLCARD as a map
    int cpType = 1; // 1 collection, 2 payment
    double tutar = 0; // amount to prefill, 0 for none
    QString fisNo;
    QString aciklama;
    std::optional<QVariantMap> ekBilgi;
    std::optional<QVariantMap> cekSenetBilgi;
    std::optional<QDateTime> islemTarihi;
    std::optional<qint64> bankaHesapRef;
    int islemTuru = 0; // 0 none, 1 cash, 2 cheque, 3 bill, 4 credit card
    int duzenleme = 0; // not 0: the values are handed back, nothing is stored
    bool bordroKaydi = false; // one row of the opener's cheque/bill list
    std::optional<qint64> dovizTuru;

    // The keys are the field names above; missing ones keep their defaults.
    static TahsilatOdemeArgumanlari argumanlardan(const QVariantMap &a);
    QVariantMap argumanlar() const;
};

// The rules of the collection and payment entry screen: the kinds the user may record, the
// currency conversion between the amount fields, the cheque/bill list and the save. The
// page shows this state and hands the user's input here; `degisti` asks for a redraw and
// `kapat` closes the screen with its result.
class MusteriTahsilatOdemeBack : public QObject
{
    Q_OBJECT
public:
    explicit MusteriTahsilatOdemeBack(TahsilatOdemeArgumanlari a, QObject *parent = nullptr);

    // Where the dialogs open; the page sets itself.
    QPointer<QWidget> baglam;
    // Starts a receipt print; not awaited.
    std::function<void(qint64 belgeId, YazdirSecenekleri secenekler)> yazici;

    // The checks of opening: without an allowed kind the alert shows and the screen closes.
    QCoro::Task<void> baslat();

    const TahsilatOdemeArgumanlari &arg() const { return m_arg; }
    int islemTuru() const { return m_islemTuru; }
    bool mesgul() const { return m_kayitEylemi->mesgul(); }
    // The save's busy action: the page binds its save buttons to it.
    KwKaydetEylemi *kayitEylemi() const { return m_kayitEylemi; }
    const QVariantList &turler() const { return m_turler; }
    const QList<QVariantMap> &bordro() const { return m_bordro; }
    QDateTime islemTarihi() const { return m_islemTarihi; }
    qint64 projeId() const { return m_projeId; }
    qint64 kasa() const { return m_kasa; }
    const QVariantList &projeKodlari() const { return m_projeKodlari; }
    const QVariantList &kasalar() const { return m_kasalar; }
    qint64 dovizTuru() const { return m_dovizTuru; }
    const DovizIslem &doviz() const { return m_doviz; }
    QString dovizKisaltma() const { return m_dovizKisaltma; }
    QVariantList dovizOgeleri() const;
    OrtakHarita ekBilgi() const { return m_ekBilgi; }
    OrtakHarita cekSenetBilgi() const { return m_cekSenetBilgi; }

    // The texts of the fields.
    QString tutarMetni() const { return m_tutar; }
    QString ypbTutarMetni() const { return m_ypbTutar; }
    QString fisNoMetni() const { return m_fisNo; }
    QString aciklamaMetni() const { return m_aciklama; }
    // The rate in force for the currency: its list rate from the opening or the choice of
    // it, or the one typed since; 0 when the currency has none.
    double kur() const { return m_kur; }

    // What the screen shows.
    bool turlerGorunur() const { return !m_arg.bordroKaydi && m_bordro.isEmpty(); }
    bool tutarAktif() const { return !(cekSenet() && !m_bordro.isEmpty()); }
    bool ypbGorunur() const; // the rate is not 1
    bool kurGorunur() const;
    bool kasaGorunur() const { return m_kasalar.size() > 1 && (m_islemTuru == 0 || m_islemTuru == 1); }
    bool tarihGorunur() const;
    bool altBolumGorunur() const { return m_islemTuru > 0 && !m_arg.bordroKaydi; }
    // The list is not offered in edit mode: a row screen would hand back edit values.
    bool bordroGorunur() const { return altBolumGorunur() && cekSenet() && m_arg.duzenleme == 0; }
    int fisNoSiniri() const { return cekSenet() ? 8 : 16; }
    QString dovizMenuMetni(const QVariantMap &doviz) const;
    QString bakiyeMetni() const;

    static qint64 trCodeGetir(int cpType, int tur);
    // A number as plain decimal text with at least one decimal: 1500.0, 12.5.
    static QString duzMetin(double sayi);

    // A tile tap: the kind and a fresh slip number for it.
    QCoro::Task<void> turSec(int tur);
    QCoro::Task<void> fisNumarasiGetir(int tur);
    void dovizCinsHesapla(double deger, qint64 tip, bool bol);

    // The amount fields' values (the field refuses junk).
    void tutarDegisti(double tutar);
    void ypbTutarDegisti(double tutar);
    // A typed rate (the field takes only one above 0): the local amount follows it at once.
    void kurDegisti(double kur);
    void kurGonderildi();
    void dovizSecildi(qint64 tip);
    void fisNoDegisti(const QString &metin) { m_fisNo = metin; }
    void aciklamaDegisti(const QString &metin) { m_aciklama = metin; }
    void ekBilgiDegisti(const QString &anahtar, const QString &metin) { m_ekBilgi->insert(anahtar, metin); }
    void projeSecildi(const QVariant &deger);
    void kasaSecildi(const QVariant &deger);
    QCoro::Task<void> islemTarihiDegisti(QVariant deger);
    // The special (CODETYPE 1) or authorisation (2) code picker; the code goes to its key.
    QCoro::Task<void> kodSec(bool yetkiKodu);

    QCoro::Task<void> cekSenetKayitEkle();
    // Removes every row with this SPEC_FIELD3.
    void bordroSatiriSil(const QString &specField3);
    void tashilatOdemeBordroToplamAyarla();

    // The save with the chosen kind (button and check action). While one runs, its forms
    // and questions included, another does nothing.
    QCoro::Task<void> kayit(int tur);
    QCoro::Task<void> krediTahsilatIslemi();
    QCoro::Task<void> tahsilatOdemeKayitIslemi(int tur, std::optional<QVariantMap> bankaHesap = std::nullopt);

    // Stores one row; answers its key. A row under a slip leaves the balance to the slip.
    QCoro::Task<qint64> tahsilatOdemeKaydet(int cpType, int tur, double tutar, QVariantMap cari, QString aciklama,
        qint64 dovizTipi, std::optional<QVariantMap> bankaHesap, QVariantMap cekSenetBilgi, std::optional<double> kur,
        QVariantMap ekBilgi, QString fisNo, QDateTime islemTarihi, qint64 kasa, QVariant parentId,
        bool bakiyeDegistir = true);

Q_SIGNALS:
    void degisti();
    void kapat(const QVariant &sonuc);

private:
    bool cekSenet() const { return m_islemTuru == 2 || m_islemTuru == 3; }
    void tahsilatOdemeTurleriDoldur();
    QCoro::Task<void> projeKodlariniYukle();
    double eskiBakiye() const;
    QCoro::Task<void> kayitIsi(int tur);

    TahsilatOdemeArgumanlari m_arg;
    KwDialogs m_dialogs;
    BllYazici m_yazici;
    int m_islemTuru = 0;
    KwKaydetEylemi *m_kayitEylemi;
    QList<QVariantMap> m_bordro;
    QDateTime m_islemTarihi;
    qint64 m_projeId = 0;
    qint64 m_kasa = -1;
    DovizIslem m_doviz;
    QVariantList m_projeKodlari;
    QVariantList m_kasalar;
    QVariantList m_turler;
    qint64 m_dovizTuru = 0;
    QString m_dovizKisaltma;
    OrtakHarita m_ekBilgi;
    OrtakHarita m_cekSenetBilgi;
    double m_kur = 0;
    QString m_tutar, m_ypbTutar, m_fisNo, m_aciklama;
};
