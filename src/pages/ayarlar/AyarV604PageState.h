#pragma once

#include "BllSabit.h"
#include "BllYaziciTasarimi.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The B2B portal's settings page without its widgets: the setting names, the document of
// the chosen one, its sliders and menu list. Everything lives on the service; nothing of it
// is kept locally. Held by shared pointer so that a call under way outlives a closed page.
class AyarV604PageState : public std::enable_shared_from_this<AyarV604PageState>
{
public:
    AyarV604PageState();

    static inline const QString varsayilanAd = QStringLiteral("Default");
    // A bigger slider picture is refused before it is read whole.
    static constexpr qint64 enBuyukResim = 10 * 1024 * 1024;

    // The working document and the untouched defaults a new setting name receives.
    QVariantMap belge;
    const QVariantMap varsayilanBelge;

    QVariantList ayarKayitlari; // rows of ID and OZEL_ALAN1
    QVariantMap seciliKayit; // empty until one is chosen
    int seciliSekme = 0;
    int dokunmaSayisi = 0;
    QVariantList yaziciTasarimlari;
    QVariantList odemePlanlari;
    QVariantList teslimSekilleri;
    QStringList sliderListesi;
    QVariantList menuListesi;

    // The page redraws through this; a closed page leaves it empty.
    std::function<void()> yenile;
    // Owner of the loading overlay and the dialogs.
    QPointer<QWidget> baglam;

    // The name that loading, saving and the sliders use: the chosen record's, else "Default".
    QString ayarAdi() const;
    // The menu's name: the chosen record's, else the first record's, else "Default".
    QString menuAyarAdi() const;
    // The record the "Firma" box shows: the chosen one, else the first.
    QVariantMap firmaKutusuKaydi() const;
    // Whether the document of the current name is the one in the working copy.
    bool belgeYuklu() const { return m_yuklenenAd && *m_yuklenenAd == ayarAdi(); }

    // The opening sequence: document, print designs, constants, setting records.
    QCoro::Task<void> init();
    QCoro::Task<void> ayarGetirMetod(std::optional<QString> settingName = std::nullopt);
    // True when the service answered 1. Without the flag nothing is sent until the current
    // name's document has loaded: a copy of another name's would overwrite it.
    QCoro::Task<bool> ayarKaydetMetod(bool yeniAyar, QString settingName = QString());
    QCoro::Task<void> getAllSettings();
    // The "Ekle" of the new-name dialog; true when the dialog may close.
    QCoro::Task<bool> addNewSetting(QString ad);
    // The "Firma" box: the first record with this ID.
    QCoro::Task<void> firmaSec(QVariant id);

    void yaziciTasarimlariGetir();
    QCoro::Task<void> sabitleriGetir();

    // ---- the demo-mode dialog
    // True when this tap opens the dialog: the tenth and every one after it.
    bool incrementTapCount();
    // What the dialog opened with, for its "Vazgeç".
    void demoBaslat();
    void demoVazgec();

    // ---- sliders
    static QString sliderDosyaAdi(const QString &girdi);
    QString sliderAdresi(const QString &girdi) const;
    // True when the answer carried a list.
    QCoro::Task<bool> getSliderList(std::optional<QString> settingName = std::nullopt);
    QCoro::Task<void> addSlider(QString imageName, QString base64Image);
    QCoro::Task<void> deleteSlider(QString imageName);
    // The "+" button: picks an image file, checks it and uploads it.
    QCoro::Task<void> sliderSec();
    // Empty when the bytes can be sent as a slider picture, else why not.
    static QString resimDenetle(const QByteArray &icerik);

    // ---- menu list
    static bool anasayfadaMi(const QVariantMap &girdi);
    QVariantList menuIsaretleri() const;
    QString menuDosyaAdresi(const QString &ad) const;
    QString ortakMenuAdresi() const;
    QCoro::Task<void> sayfalariGetir();
    // The closed "Aktif sayfalar" box: marks the entries and sends them.
    QCoro::Task<void> menuSecildi(QVariantList isaretli);
    QCoro::Task<void> sayfaGuncelle();

    KwDialogs &dialogs() { return m_dialogs; }

private:
    void ciz();
    void kirmiziSnack(const QString &baslik, const QString &mesaj);
    void yesilSnack(const QString &baslik, const QString &mesaj);
    QString servisAdresi() const;
    // A plain GET of a file the service publishes: no token, no client id.
    QCoro::Task<std::optional<QByteArray>> dosyaGetir(QString adres);
    QCoro::Task<std::optional<QVariantList>> menuDosyasi(QString adres);

    std::optional<QString> m_yuklenenAd;
    QVariantMap m_demoIlk;
    KavHttp m_http;
    KwDialogs m_dialogs;
    KavLocalStorage m_store;
    BllYaziciTasarimi m_tasarimlar;
    BllSabit m_sabit;
};
