#pragma once

#include "BllCariKart.h"
#include "KavHttp.h"
#include "KwDialogs.h"
#include "KwKaydetEylemi.h"
#include "M_CLCARD.h"

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KwMetinAlani;
class QTabWidget;
class QVBoxLayout;

// The customer editor: a new card or one to change, saved on the service. Every control
// writes into the card object itself, so an opener holding it sees what was typed even
// when the page is left without saving. Its result is the saved card's map.
class MusteriYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriYonetimPage(std::shared_ptr<M_CLCARD> kart = nullptr, QWidget *parent = nullptr);

    QCoro::Task<void> init();
    // The save, on the page's busy action: a second call while one runs does nothing.
    QCoro::Task<void> kaydet();
    QCoro::Task<bool> sonEklenenKodGetir();
    QCoro::Task<void> mukellefKontrol();
    QCoro::Task<void> mukellefSorgula(); // the lookup field's button
    QCoro::Task<void> ozelKodSec(QString kolon);
    QCoro::Task<void> grupSirketiSec();
    void rotaSec(qint64 gunId);
    void kodTiklandi();

    M_CLCARD &kart() { return *m_kart; }
    const QVariantMap &grupSirketi() const { return m_grupSirketi; }
    bool hazir() const { return m_hazir; }
    const QVariantList &gunler() const { return m_gunler; }
    QString mukellefMetni;

    void ciz();

private:
    KwMetinAlani *alan(
        QVBoxLayout *kolon, const QString &kolonAdi, const QString &etiket, std::optional<int> sinir = std::nullopt);
    QWidget *genelSekme();
    QWidget *digerSekme();
    QCoro::Task<void> kaydetIsi();

    std::shared_ptr<BllCariKart> m_bll = std::make_shared<BllCariKart>();
    std::shared_ptr<KavHttp> m_http = std::make_shared<KavHttp>();
    KwDialogs m_dialogs;
    std::shared_ptr<M_CLCARD> m_kart;
    QVariantMap m_grupSirketi;
    QVariantList m_gunler;
    bool m_kodDuzenlenebilir = true;
    int m_kayitSecenegi = 0;
    bool m_hazir = false;
    KwKaydetEylemi *m_kaydetEylemi = new KwKaydetEylemi(this);
    QTabWidget *m_sekmeler;
};
