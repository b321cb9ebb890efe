// Reaching a window's controls by their object names, as the window's layout names them.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

namespace quenby::test {

// The child of `form` named `name`; a missing child fails the test and ends it by an exception.
template <class T>
T* Child(const QObject& form, const char* name) {
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  if (!child) {
    ADD_FAILURE() << "no control " << name;
    throw std::runtime_error(name);
  }
  return child;
}

}  // namespace quenby::test
