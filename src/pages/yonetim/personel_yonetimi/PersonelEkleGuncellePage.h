#pragma once

#include "PersonelEkleGuncellePageState.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// Adds a user (no row) or edits the service's record of a row; it closes itself after a
// save the service took.
class PersonelEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit PersonelEkleGuncellePage(std::optional<QVariantMap> personel, QWidget *parent = nullptr);

    const PersonelEkleGuncellePageState &durum() const { return *m_durum; }
    QCoro::Task<void> yukle();
    QCoro::Task<void> personelEkleGuncelle();

private:
    void ciz();
    void metinSatiri(const QString &etiket, const QString &anahtar, bool sifre = false, bool telefon = false);
    void secimSatiri(const QString &etiket, const QString &anahtar, const QVariantList &secenekler,
        const QString &deger, const QString &metin);

    std::optional<QVariantMap> m_personel;
    std::shared_ptr<PersonelEkleGuncellePageState> m_durum = std::make_shared<PersonelEkleGuncellePageState>();
    QVBoxLayout *m_form = nullptr;
    // the record as read, to tell what was changed since
    std::optional<QVariantMap> m_okunan;
};
