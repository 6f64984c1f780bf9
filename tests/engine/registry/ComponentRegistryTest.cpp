#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace registry_test {
class FirstWidget : public engine::Component {};
class SecondWidget : public engine::Component {};
}  // namespace registry_test

using engine::ComponentRegistry;
using registry_test::FirstWidget;
using registry_test::SecondWidget;

// A document names a type; two types under one name would make one of them unreachable.
TEST(ComponentRegistryTest, ATakenNameIsRefusedNamingBothTypesAndTheFirstStays) {
  constexpr const char* kName = "RegistryTestWidget";
  if (!ComponentRegistry::Find(kName)) ComponentRegistry::Register<FirstWidget>(kName);

  try {
    ComponentRegistry::Register<SecondWidget>(kName);
    FAIL() << "a second type under a taken name was accepted";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Component type name \"RegistryTestWidget\" is registered twice: by "
              "registry_test::FirstWidget and by registry_test::SecondWidget");
  }
  // The same type again is as much a mistake (two registrations in two files).
  EXPECT_THROW(ComponentRegistry::Register<FirstWidget>(kName), std::logic_error);

  const auto* t = ComponentRegistry::Find(kName);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->type, std::type_index(typeid(FirstWidget)));
  EXPECT_EQ(ComponentRegistry::Find(std::type_index(typeid(SecondWidget))), nullptr);
}

TEST(ComponentRegistryTest, TheEnginesOwnTypesAreRegisteredOnceEach) {
  // Were any name registered twice, the program would not have started.
  const auto* image = ComponentRegistry::Find("Image");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->type, std::type_index(typeid(engine::Image)));
  EXPECT_EQ(ComponentRegistry::CppName(image->type), "engine::Image");
  EXPECT_THROW(ComponentRegistry::Register<SecondWidget>("Image"), std::logic_error);
  EXPECT_EQ(ComponentRegistry::Find("Image")->type, std::type_index(typeid(engine::Image)));
}
