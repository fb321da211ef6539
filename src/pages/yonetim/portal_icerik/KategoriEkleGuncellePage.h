#pragma once

#include "BllResim.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "PortalIcerik.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <tuple>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QVBoxLayout;

// One product category being written, without widgets: the document, its parent and its
// property set. The document goes back whole, every key the service sent included.
class KategoriEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    KategoriEkleGuncellePageState(
        std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust, QObject *parent = nullptr);

    static QVariantMap yeniBelge();
    static const QStringList &anahtarlar();
    // The texts of a delete answer: products for n > 0, subcategories for n < 0.
    static QString silmeEngeli(qint64 n);
    // Whether `aday` lies under `kategoriId` in the rows (the walk up by PARENT_ID).
    static bool altKategoriMi(const QList<QVariantMap> &satirlar, const QVariantMap &aday, qint64 kategoriId);

    bool duzenleme() const { return m_kategoriId > 0; }
    qint64 kategoriId() const { return m_kategoriId; }

    QCoro::Task<void> kategoriGetirID();
    QCoro::Task<void> ozellikSetiGetirID();
    QCoro::Task<void> ozellikSetiSecModal();
    // The parent picker; refuses the category itself and what lies under it.
    QCoro::Task<void> ustKategoriSec();
    // The picked row as parent, after the checks.
    QCoro::Task<void> ustKategoriSecildi(QVariantMap satir);
    // True when the service stored it (the editor then closes).
    QCoro::Task<bool> kategoriEkleGuncelleMethod();
    // True when the category was deleted (the editor then closes).
    QCoro::Task<bool> kategoriSil();
    // The image picker, then the upload of the chosen picture.
    QCoro::Task<void> resimSec();

    void alanDegisti(const QString &anahtar, const QString &deger) { belge.insert(anahtar, deger); }
    void ustTemizle();
    void ozellikSetiTemizle();
    QByteArray belgeJson() const;

    QString baslik;
    QVariantMap belge;
    std::optional<QVariantMap> ust;
    std::optional<QVariantMap> ozellikSeti;
    PortalIcerik::Okuma okuma;
    // The service's text of the read that failed; "" when it sent none.
    QString okumaNedeni;
    // Owner of the dialogs and modals.
    QPointer<QWidget> baglam;

Q_SIGNALS:
    void degisti();

private:
    qint64 m_kategoriId;
    KavHttp m_http;
    IslemSonucu m_setCevabi;
    KwDialogs m_dialogs;
    BllResim m_resim;
};

class KategoriEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    KategoriEkleGuncellePage(
        std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust, QWidget *parent = nullptr);

    KategoriEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();
    QCoro::Task<void> sil();

private:
    void ciz();

    // What the editor holds: the document, the parent and the property set.
    using Icerik = std::tuple<QVariantMap, std::optional<QVariantMap>, std::optional<QVariantMap>>;
    Icerik tutulan() const;

    KategoriEkleGuncellePageState *m_durum;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
    // what the category held once read (a new one: as it opened)
    std::optional<Icerik> m_okunan;
};
