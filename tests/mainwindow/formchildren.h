// Finding a form's controls by their object names, as the form description names them.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

namespace quenby::test {

// The child of `form` called `name`; fails the test when there is none of that type.
template <class T>
T* Child(const QWidget& form, const char* name) {
  T* child = form.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

}  // namespace quenby::test
