#pragma once

#include "UretimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The recipes on the service, by search text and local category, and everything done with
// one: edit, new, copy, delete, produce and material needs. No widget code.
class UretimReceteleriPageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimReceteleriPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    bool tabloModu = false;
    QList<QVariantMap> receteler;
    QVariantMap filtre;
    QList<QVariantMap> tumKategoriler;
    QList<QVariantMap> ustSatir;
    QList<QVariantMap> altSatir;
    QVariantMap seciliUstKategori;
    // None while the chosen top category has no children.
    std::optional<QVariantMap> seciliAltKategori;

    static QVariantMap tumu();
    // The three rights of the screen, read at each redraw.
    static bool maliyetGorebilsin();
    static bool receteOlusturabilsin();
    static bool receteGorebilsin();

    void initState();
    void kategoriListesiMetod();
    QList<QVariantMap> kategoriListesiGetirParentID(std::optional<qint64> ustId) const;
    QCoro::Task<void> receteleriGetir();
    QCoro::Task<void> ara(QString aranan);
    QCoro::Task<void> ustKategoriSec(QVariantMap kategori);
    QCoro::Task<void> altKategoriSec(QVariantMap kategori);

    QCoro::Task<void> yeniRecete(QVariantList receteDetaylari = {});
    QCoro::Task<void> uretimActionClick(QVariantMap recete, QString buton);
    // A row's tap: the editor, for a user who may see recipes.
    QCoro::Task<void> receteAc(QVariantMap recete);
    QCoro::Task<void> uretAc(QVariantMap recete);

Q_SIGNALS:
    void degisti();

private:
    UretimBack m_back;
    quint64 m_sonIstek = 0;
};
