// The PNG reader the web build uses, for the tests.
export * from "../../scripts/png.mjs";
